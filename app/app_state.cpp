#include "app_state.h"

#include "project_file.h"

void ResetAppState()
{
    g_projectRoot = nullptr;
    g_projectOptions = nullptr;
}
