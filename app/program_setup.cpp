/*
 * Registers the app resource bundle once, through a function-local static initializer.
 */
#include "program_setup.h"

#include <QtGlobal>

static void InitAppResourcesOnce()
{
    Q_INIT_RESOURCE(app);
}

namespace tvp {

void InitAppResources()
{
    static const bool s_done = (InitAppResourcesOnce(), true);
    (void)s_done;
}

} // namespace tvp
