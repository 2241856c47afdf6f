#include "project_events.h"

ProjectEvents* ProjectEvents::Instance()
{
    // Lives for the run; the windows that listen go before it.
    static ProjectEvents* const instance = new ProjectEvents;
    return instance;
}

namespace tvp {

void AboutToReplaceProject()
{
    emit ProjectEvents::Instance()->projectAboutToBeReplaced();
}

} // namespace tvp
