#include "catalogue_verbs.h"
#include "tool_io.h"

int RunCatalogueDump(const QStringList&)
{
    return NotAvailable("catalogue dump");
}
