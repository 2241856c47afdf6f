#include "app_state.h"

#include "gl_view.h"
#include "project.h"

void ResetAppState()
{
    Project::ResetGlobals();
    g_suspendPainting = false;
}
