#include "commands.h"

int RunTvgCommand(const QStringList&)
{
    return 2;
}
