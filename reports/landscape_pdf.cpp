/*
 * Builds the A4 landscape page twice: once as a page layout in millimetres with zero margins in
 * full-page mode, and once as settings applied to a printer.
 */
#include "landscape_pdf.h"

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

} // namespace tvp
