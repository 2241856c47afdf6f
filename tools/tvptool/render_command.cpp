#include "commands.h"
#include "tool_io.h"

int RunRenderCommand(const QStringList&)
{
    return NotAvailable("render");
}
