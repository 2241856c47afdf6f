#include "commands.h"

int RunDemoCommand(const QStringList&)
{
    return 2;
}
