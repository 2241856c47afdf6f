#pragma once

// Empties what the app library holds for the run: the open project's tree pointers (their owner,
// the project, frees the tree). Kept for the run: the OpenGL set-up done once. For tests, after
// the main window is gone, then the lower libraries' resets.
void ResetAppState();
