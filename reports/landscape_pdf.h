#pragma once

#include <QPageLayout>
#include <QString>

class PagedDocument;
class QPrinter;

namespace tvp {

// The page of the documents printed across: A4 landscape, the whole sheet (the documents keep
// their own 1 cm margin). Their windows offer it first, so that their print and their PDF give the
// same pages.
QPageLayout LandscapePage();
// The printer set to that page, before the print dialog shows it.
void SetUpLandscapePrinter(QPrinter* printer);

} // namespace tvp
