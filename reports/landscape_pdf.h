#pragma once

#include <QPageLayout>
#include <QString>

class PagedDocument;
class QPrinter;

namespace tvp {

// The page of the documents printed across: A4 landscape, the whole sheet (the documents keep
// their own 1 cm margin). Their PDF takes it and their print button offers it, so that both
// give the same pages.
QPageLayout LandscapePage();
// The printer set to that page, before the print dialog shows it.
void SetUpLandscapePrinter(QPrinter* printer);
// The pages laid out on that page and written into a PDF under the chosen name (".pdf" added to
// a name without a suffix); false with the reason in error.
bool SaveLandscapePdf(PagedDocument& document, const QString& chosen, QString* error);

} // namespace tvp
