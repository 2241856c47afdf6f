#include "landscape_pdf.h"

#include "document_output.h"
#include "program_document.h"

#include <QPageSize>
#include <QPrinter>

namespace tvp {

QPageLayout LandscapePage()
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void SetUpLandscapePrinter(QPrinter* printer)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setFullPage(true);
}

bool SaveLandscapePdf(const ProgramDocument& document, const QString& chosen, QString* error)
{
    const std::unique_ptr<ProgramDocument> copy = document.CloneProgramDocument();
    return PrintLandscapePdf(copy.get(), chosen, error);
}

bool PrintLandscapePdf(QTextDocument* document, const QString& chosen, QString* error)
{
    const QPageLayout layout = LandscapePage();
    // Paginated for the page it is printed on: a document laid out for a portrait page would be
    // cut on a landscape one.
    SetupDocumentPage(document, layout, 96, 96);
    return PrintToPdf(document, PdfFileName(chosen), layout, error);
}

} // namespace tvp
