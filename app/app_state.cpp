#include "app_state.h"

#include "gl_view.h"
#include "project_file.h"

void ResetAppState()
{
    g_projectRoot = nullptr;
    g_projectOptions = nullptr;
    g_suspendPainting = false;
}
