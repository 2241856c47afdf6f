#pragma once

// Which OpenGL extensions the driver offers. The renderer draws with OpenGL 1.1 and GLU; later
// entry points go through QOpenGLContext/QOpenGLFunctions, so nothing is fetched here. WGL does
// not exist on this platform: its extensions (pbuffers, pixel formats, render-to-texture, swap
// control) always count as not supported, and the log says so once.

// Loads once per run; later calls do nothing.
void InitGlExtensions();
bool AreGlExtensionsLoaded();
// Always false here, with one log line that WGL is not available.
bool InitWglExtensions();
// Looks the name up as a whole token in the extension string of a share-group context.
bool IsGlExtensionSupported(const char* name);
// Whether name occurs in the blank-separated list as a whole token (not as a prefix or suffix).
bool IsExtensionInList(const char* name, const char* list);
// Logs the driver's vendor, renderer and version and the extensions the program cares about.
void PrintGlInfo();
