#include "commands.h"
#include "tool_io.h"

int RunObjCommand(const QStringList&)
{
    return NotAvailable("obj");
}
