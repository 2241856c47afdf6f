#include "services_resources.h"

#include <QtGlobal>

// Outside any namespace, as the resource macro requires.
void InitServicesResources()
{
    Q_INIT_RESOURCE(services);
}
