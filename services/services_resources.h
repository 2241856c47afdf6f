#pragma once

// The icons of the services library's dialogs live in its static resources, which are registered
// only when asked for; registering twice is harmless.
void InitServicesResources();
