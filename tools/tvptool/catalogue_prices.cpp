#include "catalogue_verbs.h"
#include "tool_io.h"

int RunCataloguePrices(const QStringList&)
{
    return NotAvailable("catalogue prices");
}
