#include "catalogue_verbs.h"
#include "tool_io.h"

int RunCatalogueDeepTest(const QStringList&)
{
    return NotAvailable("catalogue deep-test");
}
