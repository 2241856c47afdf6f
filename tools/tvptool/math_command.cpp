#include "commands.h"

int RunMathCommand(const QStringList&)
{
    return 2;
}
