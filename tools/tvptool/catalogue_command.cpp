#include "commands.h"

int RunCatalogueCommand(const QStringList&)
{
    return 2;
}
