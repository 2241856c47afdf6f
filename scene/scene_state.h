#pragma once

// Puts the scene library's diagnostic switches back as at start, between tests and runs of the
// tools; the program never calls it. Each scene holds its own instances, drawing list and move
// state and clears them itself (SceneManager::Clear).
void ResetSceneState();
