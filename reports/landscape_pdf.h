#pragma once

#include <QPageLayout>
#include <QString>

class ProgramDocument;
class QPrinter;
class QTextDocument;

namespace tvp {

// The page of the documents printed across: A4 landscape, the whole sheet (the documents keep
// their own 1 cm margin). Their PDF takes it and their print button offers it, so that both
// give the same pages.
QPageLayout LandscapePage();
// The printer set to that page, before the print dialog shows it.
void SetUpLandscapePrinter(QPrinter* printer);
// A copy of the document laid out on that page and printed into a PDF under the chosen name
// (".pdf" added to a name without a suffix); false with the reason in error.
bool SaveLandscapePdf(const ProgramDocument& document, const QString& chosen, QString* error);
// The same for a document of its own, laid out and changed (rows kept together) in place.
bool PrintLandscapePdf(QTextDocument* document, const QString& chosen, QString* error);

} // namespace tvp
