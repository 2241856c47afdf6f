#include "landscape_pdf.h"

#include "program_document.h"

#include <QPageLayout>
#include <QPageSize>

namespace tvp {

bool SaveLandscapePdf(const ProgramDocument& document, const QString& chosen, QString* error)
{
    const std::unique_ptr<ProgramDocument> copy = document.CloneProgramDocument();
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    // The copy is paginated for the page it is printed on: a document laid out for a portrait
    // page would be cut on a landscape one.
    SetupDocumentPage(copy.get(), layout, 96, 96);
    return PrintToPdf(copy.get(), PdfFileName(chosen), layout, error);
}

} // namespace tvp
