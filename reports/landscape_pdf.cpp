#include "landscape_pdf.h"

#include "program_document.h"

#include <QPageLayout>
#include <QPageSize>

namespace tvp {

bool SaveLandscapePdf(const ProgramDocument& document, const QString& chosen, QString* error)
{
    const std::unique_ptr<ProgramDocument> copy = document.CloneProgramDocument();
    return PrintLandscapePdf(copy.get(), chosen, error);
}

bool PrintLandscapePdf(QTextDocument* document, const QString& chosen, QString* error)
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    // Paginated for the page it is printed on: a document laid out for a portrait page would be
    // cut on a landscape one.
    SetupDocumentPage(document, layout, 96, 96);
    return PrintToPdf(document, PdfFileName(chosen), layout, error);
}

} // namespace tvp
